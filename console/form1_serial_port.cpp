// The serial port of the "Console Interface" box: the port and speed boxes,
// the assembler of each input mode, the multisport frame reset and a port
// that is lost while open.
#include "console/core/console_run.h"
#include "console/form1.h"
#include "console/form1_hosts.h"
#include "console/form_inputs.h"
#include "console/inputs/serial_port_selection.h"

#include <QComboBox>
#include <QRadioButton>

namespace vistrel::console {

namespace {

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

InputMode TForm1::checkedInputMode() const {
    if (MBXModeRB->isChecked())
        return InputMode::MBX;
    if (MasterModeRB->isChecked())
        return InputMode::Master;
    if (ZRQModeRB->isChecked())
        return InputMode::ZRQ;
    if (BoschRB->isChecked())
        return InputMode::Bosch;
    return InputMode::DisplayDLL;
}

void TForm1::setSerialReceiver(SerialPortObject::Receiver receiver) {
    if (!m_run || !m_run->WComThread)
        return;
    // A mode whose assembler is not built yet drops its bytes.
    ByteReceiver* assembler = nullptr;
    if (m_inputs && receiver == SerialPortObject::Receiver::Mbx)
        assembler = &m_inputs->mbx;
    if (m_inputs && receiver == SerialPortObject::Receiver::Zrq)
        assembler = m_inputs->zrq.get();
    if (m_inputs && receiver == SerialPortObject::Receiver::Master)
        assembler = m_inputs->master.get();
    if (m_inputs && receiver == SerialPortObject::Receiver::Bosch)
        assembler = &m_inputs->bosch;
    m_run->WComThread->setReceiver(receiver, assembler);
}

// The operator's choice (sender KWTCB) or a mode's stored port put back
// (any other sender): a stored port that is not there shows "None" and
// leaves the stored number as it is.
void TForm1::KWTCBChange(QObject* sender) {
    if (!m_run || !m_run->WComThread)
        return;
    SerialPortControl* port = m_run->WComThread->control();
    if (port == nullptr) {
        m_run->WComThread->close();
        return;
    }
    SerialPortSelection selection(*port, *m_hosts);
    selection.texts = SerialTexts::fromMessages(Messages.data());
    const int shown = selection.KWTCBChange(itemsOf(KWTCB), KWTCB->currentIndex(), checkedInputMode(),
                                            sender == KWTCB ? SelectionOrigin::Operator : SelectionOrigin::Restore);
    KWTCB->setCurrentIndex(shown);
}

void TForm1::selectStoredPort(InputMode mode) {
    const StoredSelection stored = storedSelection(*m_hosts, mode, itemsOf(KWTCB));
    KWTCB->setCurrentIndex(stored.portIndex);
    KWTBD->setCurrentIndex(stored.baudIndex);
    KWTBDChange(this);
}

void TForm1::KWTBDChange(QObject*) {
    if (!m_run || !m_run->WComThread)
        return;
    SerialPortControl* port = m_run->WComThread->control();
    if (port == nullptr)
        return;
    SerialPortSelection selection(*port, *m_hosts);
    selection.KWTBDChange(KWTBD->currentIndex(), checkedInputMode());
}

void TForm1::KWTRecTimerTimer(QObject*) {
    if (m_inputs)
        m_inputs->mbx.KWTRecTimerTimer();
}

void TForm1::SerialPortLost(const QString& reason) {
    if (!m_run || !m_run->WComThread)
        return;
    SerialPortControl* port = m_run->WComThread->control();
    if (port == nullptr)
        return;
    SerialPortSelection selection(*port, *m_hosts);
    selection.texts = SerialTexts::fromMessages(Messages.data());
    KWTCB->setCurrentIndex(selection.PortLost(reason));
}

} // namespace vistrel::console
