/*
 * Builds a row of sunken labels that share the bar's width equally and addresses them by 1-based
 * number; setPanelText and panelText ignore a number outside 1..panelCount.
 */
#include "display/PanelBar.h"

#include <QHBoxLayout>

namespace mira {

PanelBar::PanelBar(int panels, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    for (int i = 0; i < panels; ++i) {
        auto* l = new QLabel(this);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Object names run panel1, panel2, …, matching the 1-based numbers the methods take.
        l->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        row->addWidget(l, 1);
        panels_.push_back(l);
    }
}

void PanelBar::setPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= panelCount()) panels_[panel - 1]->setText(text);
}

QString PanelBar::panelText(int panel) const {
    return (panel >= 1 && panel <= panelCount()) ? panels_[panel - 1]->text() : QString();
}

} // namespace mira
