/*
 * A modal wait window with a busy cursor that follows the transport's Beschaeftigt callback. Each
 * true pushes a wait cursor and shows the window; each false pops one counted cursor and hides it.
 * The destructor unhooks the callback and pops any cursors still counted, so the override stack
 * stays balanced.
 */
#include "exchange/TTauschWarten.h"

#include "exchange/Tauschverbindung.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

// Customize plus title hint only, so the title bar offers no close button; leaving goes through
// Abbrechen.
TTauschWarten::TTauschWarten(QtTauschTransport &transport, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_transport(transport)
{
    setObjectName(QStringLiteral("TauschWarten"));
    setWindowTitle(QStringLiteral("Tauschbörse"));
    setModal(true);
    auto *text = new QLabel(QStringLiteral("Verbindung zur Tauschbörse …"), this);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    // Only asks the transport to stop; the window itself is hidden by beschaeftigt(false).
    connect(m_abbrechen, &QPushButton::clicked, this, [this] { m_transport.Abbrechen(); });
    auto *zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(m_abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(zeile);
    setMinimumWidth(300);
    // The callback captures this, which is why the destructor clears it.
    m_transport.Beschaeftigt = [this](bool an) { beschaeftigt(an); };
}

TTauschWarten::~TTauschWarten()
{
    m_transport.Beschaeftigt = nullptr;
    // Restores every cursor still pushed when the window dies mid-transfer.
    while (m_tiefe > 0) {
        --m_tiefe;
        QApplication::restoreOverrideCursor();
    }
}

void TTauschWarten::beschaeftigt(bool an)
{
    if (an) {
        ++m_tiefe;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        show();
        return;
    }
    // The guard keeps a false without a matching true from popping a cursor this window never set;
    // the window hides on every false, even while earlier true calls are still counted.
    if (m_tiefe > 0) {
        --m_tiefe;
        QApplication::restoreOverrideCursor();
    }
    hide();
}

} // namespace kalumo
