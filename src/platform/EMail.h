#pragma once
// Handing a message to the user's e-mail program: a new mail with subject,
// body and attachments and no recipient, which the user completes and sends
// there. The program uses xdg-email; tests use SkriptEMailProgramm or point
// the command at a script of their own.

#include "platform/Meldungen.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace kalumo {

class EMailProgramm
{
public:
    virtual ~EMailProgramm() = default;
    // The result of a hand-over: 0 when the mail program took the message;
    // anything else when it is missing, refused or failed.
    using Ergebnis = std::function<void(int)>;
    // Starts the hand-over and returns without waiting for the mail
    // program; fertig gets the result once, on the thread of the event loop
    // (a hand-over that needs no waiting may call it before Senden returns).
    virtual void Senden(const QStringList &anhaenge, const QString &text, const QString &betreff,
                        Ergebnis fertig) = 0;
};

// xdg-email --utf8 --subject … --body … --attach … (one --attach per file).
// The command is "xdg-email" unless the constructor or the environment
// variable KALUMO_EMAIL_BEFEHL names another. The command runs beside the
// event loop: the window never waits for the mail program.
class XdgEMailProgramm : public EMailProgramm
{
public:
    explicit XdgEMailProgramm(const QString &befehl = QString());

    void Senden(const QStringList &anhaenge, const QString &text, const QString &betreff, Ergebnis fertig) override;

    // The body leaves with line feeds alone: the program's texts end their
    // lines with CR LF, and a mail program that makes CR LF of every line
    // feed would otherwise write CR CR LF.
    static QStringList Argumente(const QStringList &anhaenge, const QString &text, const QString &betreff);
    const QString &Befehl() const { return m_befehl; }

    // A mail program that opens its window from xdg-email and keeps it open
    // holds xdg-email until it is closed: after this long the hand-over
    // counts as done and the program runs on by itself.
    int WartezeitMs = 5000;

private:
    QString m_befehl;
    // Results of hand-overs still running are dropped with this object; the
    // mail programs themselves run on.
    QObject m_empfaenger;
};

// For tests: records each call and answers with Ergebnis.
class SkriptEMailProgramm : public EMailProgramm
{
public:
    struct Aufruf
    {
        QStringList Anhaenge;
        QString Text;
        QString Betreff;
    };
    void Senden(const QStringList &anhaenge, const QString &text, const QString &betreff,
                EMailProgramm::Ergebnis fertig) override
    {
        Aufrufe.push_back({anhaenge, text, betreff});
        fertig(Ergebnis);
    }
    int Ergebnis = 0;
    std::vector<Aufruf> Aufrufe;
};

// The attachment list as the program passes it around: paths in double
// quotes separated by commas ("\"/a b/x.kal\",\"/c,d/y.rtf\""), a quote in a
// path written twice; an unquoted item runs to the next comma.
QStringList AnhaengeAusListe(const QString &liste);
QString AnhaengeAlsListe(const QStringList &pfade);

// EMailSenden: hands the message over and, when the mail program has
// answered, tells the user how it went (the information that the message
// reached the mail program, or the warning that sending was cancelled or
// failed); danach then gets the result. meldungen must outlive programm.
void EMailSenden(EMailProgramm &programm, Meldungen &meldungen, const QString &anhaenge, const QString &text,
                 const QString &betreff, EMailProgramm::Ergebnis danach = {});

QString EMailErfolgText();
QString EMailFehlerText();

} // namespace kalumo
