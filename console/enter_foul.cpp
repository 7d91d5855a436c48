/*
 * Builds the foul entry dialog from the form's language rows: a player number combo above two
 * group boxes, one for the team (home or guest) and one for the kind of foul (20 seconds or 4
 * minutes), then OK and Cancel, at a fixed designed size. Key presses reach FormShortCut from two
 * sides: an event filter on every child control, and the dialog's own key handler. So Enter closes
 * with 1 and Escape with 2, whichever control has the focus. Each showing puts the focus back on
 * the player number.
 */
#include "console/enter_foul.h"

#include "common/qestring.h"
#include "console/form1_language.h"
#include "console/layout_helpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vistrel::console {

TEnterFoul::TEnterFoul(QWidget* parent)
    : QDialog(parent), m_components(std::make_unique<FormComponents>(this, QStringLiteral("EnterFoul"))) {
    m_components->build(enterFoulLanguageBlock().rows);
    FormComponents& c = *m_components;
    PlayerNumberCB = c.get<QComboBox>(QStringLiteral("PlayerNumberCB"));
    PlayerTypeGB = c.get<QGroupBox>(QStringLiteral("PlayerTypeGB"));
    HomeRB = c.get<QRadioButton>(QStringLiteral("HomeRB"));
    GuestRB = c.get<QRadioButton>(QStringLiteral("GuestRB"));
    FoulTypeGB = c.get<QGroupBox>(QStringLiteral("FoulTypeGB"));
    Foul20secRB = c.get<QRadioButton>(QStringLiteral("Foul20secRB"));
    Foul4minRB = c.get<QRadioButton>(QStringLiteral("Foul4minRB"));
    OKB = c.get<QPushButton>(QStringLiteral("OKB"));
    CancelB = c.get<QPushButton>(QStringLiteral("CancelB"));

    PlayerNumberCB->setMinimumWidth(140);

    // Each group box gets its own layout, so its two radio buttons are siblings and exclude only
    // each other.
    auto* team = new QVBoxLayout(PlayerTypeGB);
    team->addWidget(HomeRB);
    team->addWidget(GuestRB);
    auto* kind = new QVBoxLayout(FoulTypeGB);
    kind->addWidget(Foul20secRB);
    kind->addWidget(Foul4minRB);
    auto* groups = new QHBoxLayout;
    // Equal stretch makes the two groups share the width evenly.
    groups->addWidget(PlayerTypeGB, 1);
    groups->addWidget(FoulTypeGB, 1);

    auto* number = new QHBoxLayout;
    number->addWidget(PlayerNumberCB);
    number->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKB, CancelB}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addLayout(groups);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Radio buttons exclude their siblings: checked once they are in their group.
    HomeRB->setChecked(true);
    Foul20secRB->setChecked(true);

    // The player number first: the operator types it right away.
    chainTabOrder({PlayerNumberCB, HomeRB, GuestRB, Foul20secRB, Foul4minRB, OKB, CancelB});
    PlayerNumberCB->setFocus(); // has the focus when the dialog opens
    // The keys are the dialog's before any control sees them.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // OK and Cancel give the same results as the Enter and Escape keys.
    connect(OKB, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelB, &QPushButton::clicked, this, [this] { done(2); });
    // The size is fixed to the designed client area of 358 x 220, so the layout cannot grow the
    // dialog.
    setFixedSize(kClientWidth, kClientHeight);
    // Called last, so the layout fix-up and the language text act on the finished dialog.
    FormCreate(this);
}

void TEnterFoul::FormCreate(QObject* sender) {
    if (sender == this)
        QeString::AdjustFormLayout(this);
    LoadEnterFoulLanguage(this);
}

void TEnterFoul::showEvent(QShowEvent* event) {
    // The base handler runs first, then the focus is set again, so it holds on every showing and
    // not only after construction.
    QDialog::showEvent(event);
    PlayerNumberCB->setFocus();
}

bool TEnterFoul::FormShortCut(const QKeyEvent* event) {
    // Escape and Cancel give 2, and Return and the keypad's Enter give 1. Any other key returns
    // false and is left to the control.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Cancel:
        done(2);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(1);
        return true;
    default:
        return false;
    }
}

bool TEnterFoul::eventFilter(QObject* watched, QEvent* event) {
    // Only while the dialog is visible. Returning true swallows the key, so Enter pressed in the
    // player combo closes the dialog instead of reaching the combo.
    if (event->type() == QEvent::KeyPress && isVisible() && FormShortCut(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TEnterFoul::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the dialog itself go through the same table; only the keys it leaves go on
    // to QDialog.
    if (!FormShortCut(event))
        QDialog::keyPressEvent(event);
}

TEnterFoul::~TEnterFoul() = default;

// The close box gives 2, the same as Cancel and Escape.
void TEnterFoul::reject() {
    done(2);
}

} // namespace vistrel::console
