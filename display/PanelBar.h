#pragma once
// A status bar made of numbered text panels (1-based).
#include <QLabel>
#include <QWidget>
#include <vector>

namespace mira {

class PanelBar : public QWidget {
    Q_OBJECT
public:
    PanelBar(int panels, QWidget* parent = nullptr);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    int panelCount() const { return int(panels_.size()); }
    QLabel* panel(int panel) const { return panels_.at(panel - 1); }

private:
    std::vector<QLabel*> panels_;
};

} // namespace mira
