#pragma once
// While a transfer of the exchange runs: the busy cursor and a small
// window with "Abbrechen" that ends the transfer. The transfer waits in a
// local event loop, so the windows keep painting; this window is modal, so
// nothing else can be clicked meanwhile.

#include <QDialog>

class QPushButton;

namespace kalumo {

class QtTauschTransport;

class TTauschWarten : public QDialog
{
    Q_OBJECT
public:
    // Hooks itself into the transport's Beschaeftigt.
    TTauschWarten(QtTauschTransport &transport, QWidget *parent = nullptr);
    ~TTauschWarten() override;

    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    void beschaeftigt(bool an);

    QtTauschTransport &m_transport;
    QPushButton *m_abbrechen = nullptr;
    int m_tiefe = 0;
};

} // namespace kalumo
