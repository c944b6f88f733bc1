#include "platform/Uebersetzung.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace kalumo {

QString QtUebersetzungsordner()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

namespace {

// The key names Qt's German catalogue leaves in English, with the names
// printed on German keyboards.
constexpr struct
{
    const char *Englisch;
    const char *Deutsch;
} kTastennamen[] = {
    {"Return", "Eingabe"},
    {"Enter", "Eingabe"},
};

class TastennamenUebersetzung : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *kontext, const char *quelle, const char *, int) const override
    {
        if (!kontext || !quelle || qstrcmp(kontext, "QShortcut") != 0)
            return {};
        for (const auto &t : kTastennamen)
            if (qstrcmp(quelle, t.Englisch) == 0)
                return QString::fromUtf8(t.Deutsch);
        return {};   // Qt's catalogue answers
    }
};

} // namespace

bool QtUebersetzungLaden(QCoreApplication &anwendung)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    auto *uebersetzung = new QTranslator(&anwendung);
    // "qt_de" gathers the catalogues of all Qt modules, "qtbase_de" is the
    // one that holds the dialogs and the key names
    bool geladen = false;
    for (const char *name : {"qt", "qtbase"}) {
        if (uebersetzung->load(deutsch, QString::fromLatin1(name), QStringLiteral("_"), QtUebersetzungsordner())
            && anwendung.installTranslator(uebersetzung)) {
            geladen = true;
            break;
        }
    }
    if (!geladen) {
        delete uebersetzung;
        return false;
    }
    // installed last, so asked first
    anwendung.installTranslator(new TastennamenUebersetzung(&anwendung));
    return true;
}

void DeutschesGebietsschema()
{
    if (QLocale::system().language() != QLocale::German)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

} // namespace kalumo
