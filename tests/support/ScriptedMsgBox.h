#pragma once
// A message box for tests: records every box and answers from a queue.
// With an empty queue it answers with the box's first button (OK or Yes).
#include <deque>
#include <string>
#include <vector>

#include "measure/MsgBox.h"

namespace mira::test {

struct ShownBox {
    std::string text;
    long dlgtype;
    std::string title;
};

class ScriptedMsgBox : public MsgBoxBackend {
public:
    int show(const std::string& text, long dlgtype, const std::string& title) override;
    void answer(int a) { answers.push_back(a); }

    std::deque<int> answers;
    std::vector<ShownBox> shown;
};

} // namespace mira::test
