/*
 * Shows German message boxes and yes/no questions, each over the window that DialogEltern picks.
 * Information, Warnung and Fehler share zeigen, which runs one modal box with a single OK button
 * and the title that MeldungTitel gives for its kind. Frage and EigeneFrage add their own buttons,
 * run the box and map the clicked button to an Antwort.
 */
#include "platform/QtMeldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalumo {

namespace {

QString anzeigeText(const QString &text)
{
    QString t = text;
    // Each CRLF pair becomes a single line break in the box's text.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

void zeigen(QWidget *eltern, QMessageBox::Icon icon, MeldungArt art, const QString &text)
{
    QMessageBox box(icon, MeldungTitel(art), anzeigeText(text), QMessageBox::Ok, eltern);
    // Sets the button text directly instead of relying on the loaded translation.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace

QWidget *DialogEltern(QWidget *vorgabe)
{
    // A modal dialog that is already open takes precedence, so the new box stacks on it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *eltern = QApplication::activeWindow() ? QApplication::activeWindow() : vorgabe;
    // A window that is itself kept on top cannot be covered, so it keeps the dialog.
    if (!eltern || (eltern->windowFlags() & Qt::WindowStaysOnTopHint))
        return eltern;
    // a window kept on top of this one (the object editor over the main
    // window) would cover the dialog: the dialog belongs to that window then
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != eltern && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) && w->parentWidget()
            && w->parentWidget()->window() == eltern->window())
            return w;
    return eltern;
}

void QtMeldungen::Information(const QString &text)
{
    zeigen(DialogEltern(m_eltern), QMessageBox::Information, MeldungArt::Information, text);
}

void QtMeldungen::Warnung(const QString &text)
{
    zeigen(DialogEltern(m_eltern), QMessageBox::Warning, MeldungArt::Warnung, text);
}

void QtMeldungen::Fehler(const QString &text)
{
    zeigen(DialogEltern(m_eltern), QMessageBox::Critical, MeldungArt::Fehler, text);
}

Antwort QtMeldungen::Frage(const QString &text, FrageKnoepfe knoepfe)
{
    QMessageBox box(QMessageBox::Question, MeldungTitel(MeldungArt::Frage), anzeigeText(text), QMessageBox::NoButton,
                    DialogEltern(m_eltern));
    QPushButton *ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton *abbrechen = nullptr;
    if (knoepfe == FrageKnoepfe::JaNeinAbbrechen)
        abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // JaNeinVorgabeNein makes Nein the default button, so Enter answers No. Every other choice
    // defaults to Ja.
    box.setDefaultButton(knoepfe == FrageKnoepfe::JaNeinVorgabeNein ? nein : ja);
    // Escape presses Abbrechen when it exists, otherwise Nein.
    box.setEscapeButton(abbrechen ? abbrechen : nein);
    box.exec();
    if (box.clickedButton() == ja)
        return Antwort::Ja;
    if (box.clickedButton() == nein)
        return Antwort::Nein;
    // Reached when neither Ja nor Nein was clicked. This counts as Abbrechen only if that button
    // was offered, otherwise as Nein.
    return abbrechen ? Antwort::Abbrechen : Antwort::Nein;
}

Antwort QtMeldungen::EigeneFrage(const QString &titel, const QString &text, const QString &ja, const QString &nein)
{
    QMessageBox box(QMessageBox::Question, titel, anzeigeText(text), QMessageBox::NoButton, DialogEltern(m_eltern));
    QPushButton *jaKnopf = box.addButton(ja, QMessageBox::YesRole);
    QPushButton *neinKnopf = box.addButton(nein, QMessageBox::NoRole);
    box.setDefaultButton(jaKnopf);
    box.setEscapeButton(neinKnopf);
    box.exec();
    // Anything other than a click on the yes button, including Escape, counts as Nein.
    return box.clickedButton() == jaKnopf ? Antwort::Ja : Antwort::Nein;
}

} // namespace kalumo
