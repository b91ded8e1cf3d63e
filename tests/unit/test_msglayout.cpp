// Geometry of the message box and the file-dialog filters, without windows.
#include <gtest/gtest.h>

#include "display/OriginalMsgFrm.h"
#include "display/QtSeams.h"

using namespace mira;

namespace {
using B = MsgButton;

// The visible buttons in screen order from left to right, and the tab order of all four buttons,
// with visible ones first and hidden ones after.
struct ButtonSetCase {
    long dlgtype;
    std::vector<B> visibleLeftToRight;
    std::array<B, 4> tabOrder;
};

// `B(i)` turns an index back into the button, so the enum's order must match the index order of
// `visible` and `leftTw`. Visible buttons are then sorted by their left edge.
std::vector<B> visibleByLeft(const MsgBoxLayout& l) {
    std::vector<B> v;
    for (int i = 0; i < 4; ++i)
        if (l.visible[i]) v.push_back(B(i));
    std::sort(v.begin(), v.end(), [&](B a, B b) { return l.leftTw[int(a)] < l.leftTw[int(b)]; });
    return v;
}
} // namespace

TEST(MsgLayout, ButtonSetsChooseButtonsOrderAndFocusIgnoringIconBits) {
    // The low bits choose the set: 0 gives OK, 1 gives OK and Cancel, 3 gives Yes, No and Cancel,
    // and 4 gives Yes and No. The added 16, 32, 48 or 64 are icon bits that change nothing here;
    // for example, 35 = 32 + 3.
    const ButtonSetCase cases[] = {
        {0, {B::Ok}, {B::Ok, B::Yes, B::No, B::Cancel}},
        {16, {B::Ok}, {B::Ok, B::Yes, B::No, B::Cancel}},
        {48, {B::Ok}, {B::Ok, B::Yes, B::No, B::Cancel}},
        {64, {B::Ok}, {B::Ok, B::Yes, B::No, B::Cancel}},
        {1, {B::Ok, B::Cancel}, {B::Ok, B::Cancel, B::Yes, B::No}},
        {17, {B::Ok, B::Cancel}, {B::Ok, B::Cancel, B::Yes, B::No}},
        {33, {B::Ok, B::Cancel}, {B::Ok, B::Cancel, B::Yes, B::No}},
        {49, {B::Ok, B::Cancel}, {B::Ok, B::Cancel, B::Yes, B::No}},
        {65, {B::Ok, B::Cancel}, {B::Ok, B::Cancel, B::Yes, B::No}},
        {3, {B::Yes, B::No, B::Cancel}, {B::Yes, B::No, B::Cancel, B::Ok}},
        {35, {B::Yes, B::No, B::Cancel}, {B::Yes, B::No, B::Cancel, B::Ok}},
        {4, {B::Yes, B::No}, {B::Yes, B::No, B::Ok, B::Cancel}},
        {36, {B::Yes, B::No}, {B::Yes, B::No, B::Ok, B::Cancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dlgtype);
        // The arguments are the label width, the label height and the dialog type.
        const MsgBoxLayout l = computeMsgLayout(1800, 195, c.dlgtype);
        EXPECT_EQ(visibleByLeft(l), c.visibleLeftToRight);
        EXPECT_EQ(l.tabOrder, c.tabOrder);
    }
}

TEST(MsgLayout, ButtonsAreCentredAndDoNotOverlap) {
    // Box 5505 wide: the half is 2752 (integer division).
    struct Case {
        long dlgtype;
        std::vector<std::pair<B, int>> lefts;
    } cases[] = {
        {0, {{B::Ok, 2752 - 607}}},
        {1, {{B::Ok, 2752 - 1215 - 80}, {B::Cancel, 2752 + 80}}},
        {3, {{B::Yes, 2752 - 1215 - 607 - 80}, {B::No, 2752 - 607}, {B::Cancel, 607 + 2752 + 80}}},
        {4, {{B::Yes, 2752 - 1215 - 80}, {B::No, 2752 + 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dlgtype);
        const MsgBoxLayout l = computeMsgLayout(1800, 195, c.dlgtype);
        ASSERT_EQ(l.widthTw, 5505);
        for (auto [b, left] : c.lefts) EXPECT_EQ(l.leftTw[int(b)], left);
        const auto order = visibleByLeft(l);
        for (size_t i = 0; i + 1 < order.size(); ++i)
            EXPECT_LT(l.leftTw[int(order[i])] + l.buttonWidthTw, l.leftTw[int(order[i + 1])]);
        EXPECT_GE(l.leftTw[int(order.front())], 0);
        EXPECT_LE(l.leftTw[int(order.back())] + l.buttonWidthTw, l.widthTw);
    }
}

TEST(MsgLayout, WidthRuleAroundTheShortTextBoundary) {
    struct Case {
        int labelWidth;
        int boxWidth;
    } cases[] = {
        {0, 5505}, {1200, 5505}, {4604, 5505}, {4605, 5205}, {4920, 5520}, {9000, 9600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labelWidth);
        EXPECT_EQ(computeMsgLayout(c.labelWidth, 195, 0).widthTw, c.boxWidth);
    }
}

TEST(MsgLayout, HeightFollowsTheTextAndButtonsSitAtTheBottom) {
    for (int h : {195, 390, 975}) {
        const MsgBoxLayout l = computeMsgLayout(2000, h, 3);
        // For h = 195, the height is 195 + 360 + 1200 = 1755, and the buttons start 600 above the
        // bottom, at 1155.
        EXPECT_EQ(l.heightTw, h + 360 + 1200);
        EXPECT_EQ(l.buttonTopTw, l.heightTw - 600);
        EXPECT_GT(l.buttonTopTw, l.labelTopTw + h);
    }
}

TEST(MsgText, CarriageReturnsBreakLines) {
    EXPECT_EQ(msgDisplayText("Save changes?\r\rmira.env"), QString("Save changes?\n\nmira.env"));
    // A CR LF pair becomes a single line break, not two.
    EXPECT_EQ(msgDisplayText("a\r\nb"), QString("a\nb"));
    EXPECT_EQ(msgDisplayText("one line"), QString("one line"));
    // Multibyte text is kept intact around the break.
    EXPECT_EQ(msgDisplayText("ﾌｧｲﾙ\r確認"), QString::fromUtf8("ﾌｧｲﾙ\n確認"));
}

// The input alternates names and patterns separated by '|'. Semicolons in a pattern become spaces,
// and the pattern is appended in brackets. An empty name falls back to the pattern, a trailing '|'
// adds nothing, and an empty input gives no filters.
TEST(FileDialogFilters, PairsBecomeNameFiltersInOrder) {
    struct Case {
        std::string in;
        QStringList out;
    } cases[] = {
        // The dialog shows what stands before the last brackets.
        {"Stock file(*.stc)|*.stc|", {"Stock file(*.stc) (*.stc)"}},
        {"Data file (*.csv)|*.csv|Old data (*.dat)|*.dat", {"Data file (*.csv) (*.csv)", "Old data (*.dat) (*.dat)"}},
        {"Data file(*.csv,*.dat)|*.csv;*.dat|", {"Data file(*.csv,*.dat) (*.csv *.dat)"}},
        {"Data File(*.csv)|*.csv|Data File(5)(*.dat)|*.dat",
         {"Data File(*.csv) (*.csv)", "Data File(5)(*.dat) (*.dat)"}},
        {"Config|*.env|All|*.*|", {"Config (*.env)", "All (*.*)"}},
        {"Data|*.csv;*.dat", {"Data (*.csv *.dat)"}},
        {"|*.x|", {"*.x (*.x)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(qtNameFilters(c.in), c.out);
    }
}
