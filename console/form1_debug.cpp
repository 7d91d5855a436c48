// Debug tab: the last packet of each type of the multisport console, the
// debug log, the current event and the logs of the serial and network inputs.
#include "console/form1.h"

#include "common/log_memo.h"
#include "console/layout_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vistrel::console {

void TForm1::buildDebugTab() {
    const std::array<std::pair<QLabel**, const char*>, 20> packets = {{
        {&Packet02L, "Packet02L"}, {&Packet0AL, "Packet0AL"},           {&Packet0DL, "Packet0DL"},
        {&Packet14L, "Packet14L"}, {&Packet15L, "Packet15L"},           {&Packet16L, "Packet16L"},
        {&Packet17L, "Packet17L"}, {&Packet18L, "Packet18L"},           {&Packet19L, "Packet19L"},
        {&Packet1AL, "Packet1AL"}, {&Packet1BL, "Packet1BL"},           {&Packet1DL, "Packet1DL"},
        {&Packet1FL, "Packet1FL"}, {&Packet21L, "Packet21L"},           {&Packet22L, "Packet22L"},
        {&Packet28L, "Packet28L"}, {&Packet2BL, "Packet2BL"},           {&Packet30L, "Packet30L"},
        {&Packet44L, "Packet44L"}, {&PacketUnKnownL, "PacketUnKnownL"},
    }};
    DebugMemo = take<QPlainTextEdit>("DebugMemo");
    Memo2 = take<QPlainTextEdit>("Memo2");
    SerEvents = take<QPlainTextEdit>("SerEvents");
    DLLMemo = take<QPlainTextEdit>("DLLMemo");

    // The packet labels in type order; a received packet's bytes replace
    // the caption, so a label is as wide as the column allows and no wider.
    auto* packetColumn = new QVBoxLayout;
    packetColumn->setSpacing(2);
    for (const auto& [member, name] : packets) {
        *member = take<QLabel>(name);
        (*member)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        keepDesignedWidth(*member);
        packetColumn->addWidget(*member);
    }
    packetColumn->addStretch(1);

    for (QPlainTextEdit* memo : {DebugMemo, Memo2, SerEvents, DLLMemo})
        common::makeLogMemo(memo);
    Memo2->setFixedWidth(130);

    auto* memos = new QGridLayout;
    memos->addWidget(DebugMemo, 0, 0, 1, 3);
    memos->addWidget(Memo2, 1, 0);
    memos->addWidget(SerEvents, 1, 1);
    memos->addWidget(DLLMemo, 1, 2);
    memos->setColumnStretch(1, 1);
    memos->setColumnStretch(2, 1);
    memos->setRowStretch(0, 1);
    memos->setRowStretch(1, 2);

    auto* page = new QHBoxLayout(Debug);
    page->addLayout(packetColumn, 2);
    page->addLayout(memos, 3);
    m_focusOrder << DebugMemo << Memo2 << SerEvents << DLLMemo;
}

} // namespace vistrel::console
