/*
 * Shows a protocol in a read-only rich-text view and hands it on to the clipboard, to an RTF file
 * or to a printer. ProtokollSetzen keeps the raw protocol in m_protokoll, and Kopieren, Speichern
 * and Drucken convert that raw text again rather than reading the displayed document; only the
 * plain clipboard text comes from the display. The two static functions give default
 * implementations of the print target and the comment dialog, which forms can store and replace.
 */
#include "exercise/TProtokollAnzeige.h"

#include "platform/QtDrucker.h"

#include "document/DokumentDateien.h"
#include "peripheral/Rtf.h"
#include "platform/QtDialogknoepfe.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kalumo {

TProtokollAnzeige::TProtokollAnzeige(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAccessibleName(QStringLiteral("Protokoll"));
    // The tab distance follows the widget's horizontal DPI, so tabbed columns keep their width on
    // this screen.
    setTabStopDistance(ProtokollTabstoppPixel(logicalDpiX()));
}

void TProtokollAnzeige::ProtokollSetzen(const QString &protokoll)
{
    m_protokoll = protokoll;
    ProtokollInTextdokument(*document(), protokoll, true, QStringLiteral("Arial"), logicalDpiX());
    // the reader starts at the head of the protocol
    moveCursor(QTextCursor::Start);
}

void TProtokollAnzeige::Kopieren() const
{
    // The clipboard takes ownership of the QMimeData, which is why it is created with new and
    // never deleted here.
    auto *daten = new QMimeData;
    daten->setText(toPlainText());
    daten->setHtml(ProtokollAlsHtml(m_protokoll));
    daten->setData(QStringLiteral("text/rtf"), ProtokollAlsRtf(m_protokoll));
    QApplication::clipboard()->setMimeData(daten);
}

bool TProtokollAnzeige::Speichern(Dateidialoge &dialoge, Meldungen &meldungen, const QString &titel,
                                  QString &ordner, const QString &vorschlag) const
{
    const QString pfad = dialoge.Speichern(titel, ordner, QStringLiteral("Rich-Text-Datei (*.rtf);;Alle Dateien (*)"),
                                           vorschlag, QStringLiteral("rtf"));
    if (pfad.isEmpty())
        return false;
    const QByteArray bytes = ProtokollAlsRtf(m_protokoll);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        meldungen.Fehler(MeldungNichtSchreibbar(pfad));
        return false;
    }
    // The folder is updated only after a successful save, so the next save dialog opens where the
    // last file went.
    ordner = QFileInfo(pfad).absolutePath();
    return true;
}

void TProtokollAnzeige::Drucken(QPagedPaintDevice &ziel) const
{
    QTextDocument text;
    // Printing builds its own document and passes no font or DPI, so the printout does not depend
    // on the screen widget.
    ProtokollInTextdokument(text, m_protokoll, true);
    text.print(&ziel);
}

TProtokollAnzeige::Druckziel TProtokollAnzeige::StandardDruckziel()
{
    return DruckzielWaehlen;
}

TProtokollAnzeige::Kommentardialog TProtokollAnzeige::StandardKommentardialog(const QString &titel)
{
    // titel is captured by value, so the returned function stays usable after the caller's string
    // is gone.
    return [titel](QWidget *eltern) -> std::optional<QString> {
        QDialog dialog(eltern);
        dialog.setWindowTitle(titel);
        auto *spalte = new QVBoxLayout(&dialog);
        auto *memo = new QPlainTextEdit(&dialog);
        memo->setObjectName(QStringLiteral("KommentarMemo"));
        spalte->addWidget(memo, 1);
        QPushButton *ok = nullptr;
        QPushButton *abbrechen = nullptr;
        spalte->addLayout(OkAbbrechenZeile(&dialog, ok, abbrechen));
        // Enter makes a new line in the memo, not "OK"
        ok->setDefault(false);
        ok->setAutoDefault(false);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.resize(420, 240);
        // Cancel, Escape or closing the window yield nullopt; OK on an empty memo yields an empty
        // string instead.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return memo->toPlainText();
    };
}

} // namespace kalumo
