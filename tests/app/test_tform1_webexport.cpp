// "Als Web-Übung exportieren..." and "Als SCORM-Paket für Lernplattformen
// exportieren..." in the main window: the save dialog, the settings and the
// grading scale the program would run the exercise with, the refusal.

#include "Uebungsfenster.h"
#include "webexport/Webexport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// Reads the exported page and returns the JSON object embedded after id="kalumo-uebung">. If the
// file cannot be read or the marker is missing, the capture is empty, the parse fails and an empty
// object comes back, so the checks below see default values.
QJsonObject seitendaten(const QString &pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    const QString seite = QString::fromUtf8(f.readAll());
    // The lazy .*? stops at the first closing script tag, and DotMatchesEverythingOption lets the
    // data span several lines.
    static const QRegularExpression daten(QStringLiteral(R"(id="kalumo-uebung">(.*?)</script>)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString json = daten.match(seite).captured(1);
    // Inside the script element the data carries "</" as "<\/", which is turned back before
    // parsing.
    return QJsonDocument::fromJson(json.replace(QStringLiteral("<\\/"), QStringLiteral("</")).toUtf8()).object();
}

} // namespace

TEST(TForm1Webexport, ExportiertMitDenEinstellungenDesProgramms)
{
    Fenster f("Blütenpflanze.kal");
    QTemporaryDir tmp;
    EinstellungenTyp &e = f.form.Einstellungen();
    e.UebOpt.AbfrageModus = abfEinzelTexte;
    e.UebOpt.Zeitlimit = zlMitLimit;
    e.UebOpt.ZLimitMin = QStringLiteral("2");
    e.UebOpt.ZLimitSek = QStringLiteral("30");
    e.Notenskala.BewertSkala = skalaPunkte0bis15;
    e.Rueckmeldung.RichtigText = QStringLiteral("Super!");
    ASSERT_TRUE(f.form.Aktion("WebuebungExportieren1")->isEnabled());
    EXPECT_EQ(f.form.Aktion("WebuebungExportieren1")->text(), "Als &Web-Übung exportieren...");
    EXPECT_EQ(f.form.Aktion("ScormExportieren1")->text(), "Als SCORM-&Paket für Lernplattformen exportieren...");

    const QString seite = tmp.filePath(QStringLiteral("uebung.html"));
    // Each path pushed here is what the scripted save dialog answers for one trigger, in order.
    f.dialoge.Antworten.push_back(seite);
    f.form.Aktion("WebuebungExportieren1")->trigger();
    EXPECT_EQ(f.dialoge.LetzterTitel, "Als Web-Übung exportieren");
    EXPECT_EQ(f.dialoge.LetzterVorschlag, "Blütenpflanze.html");
    EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join(' ').toStdString();
    const QJsonObject d = seitendaten(seite);
    const QJsonObject einst = d.value("einstellungen").toObject();
    EXPECT_EQ(einst.value("AbfrageModus").toInt(), abfEinzelTexte);
    EXPECT_EQ(einst.value("Zeitlimit").toInt(), zlMitLimit);
    // The limit of 2 minutes and 30 seconds is stored in seconds: 2 * 60 + 30 = 150.
    EXPECT_EQ(einst.value("ZLimit").toInt(), 150);
    EXPECT_EQ(d.value("skala").toObject().value("BewertSkala").toInt(), skalaPunkte0bis15);
    EXPECT_EQ(d.value("texte").toObject().value("richtig").toString(), "Super!");
    EXPECT_DOUBLE_EQ(d.value("bestehen").toDouble(), 40.0);

    const QString paket = tmp.filePath(QStringLiteral("uebung.zip"));
    f.dialoge.Antworten.push_back(paket);
    f.form.Aktion("ScormExportieren1")->trigger();
    // The suggested name takes the document's base name with the extension of the chosen export.
    EXPECT_EQ(f.dialoge.LetzterVorschlag, "Blütenpflanze.zip");
    QFile zip(paket);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // "PK" is the signature every ZIP archive starts with, so the package was written as a ZIP
    // file.
    EXPECT_EQ(zip.read(2), "PK");

    // cancelled: nothing written, nothing said
    const int vorher = int(QDir(tmp.path()).entryList(QDir::Files).size());
    // No answer is queued for this trigger, so the dialog is cancelled; the file count in the
    // folder must not change.
    f.form.Aktion("WebuebungExportieren1")->trigger();
    EXPECT_EQ(int(QDir(tmp.path()).entryList(QDir::Files).size()), vorher);

    // the settings of the exercise dialog: text input becomes a page of
    // input fields
    e.UebOpt.AbfrageModus = abfTexteingabe;
    f.dialoge.Antworten.push_back(tmp.filePath(QStringLiteral("texteingabe.html")));
    f.form.Aktion("WebuebungExportieren1")->trigger();
    QFile eingabe(tmp.filePath(QStringLiteral("texteingabe.html")));
    ASSERT_TRUE(eingabe.open(QIODevice::ReadOnly));
    // The exercise settings are read at export time, so switching to text input is enough to get
    // input-field elements on the page.
    EXPECT_TRUE(eingabe.readAll().contains(R"("art":"eingabe")"));
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());


    // not during an exercise
    e.UebOpt.AbfrageModus = abfFrei;
    // Once a run has started, both export actions are disabled, not just refused later.
    f.starten();
    ASSERT_TRUE(f.u().Laeuft());
    EXPECT_FALSE(f.form.Aktion("WebuebungExportieren1")->isEnabled());
    EXPECT_FALSE(f.form.Aktion("ScormExportieren1")->isEnabled());
}

// A type the page cannot judge as the program does: refused with the
// message, nothing written.
TEST(TForm1Webexport, LehntEineKreuzzuordnungAb)
{
    Fenster f("Kreuzzuordnung Länder.kal");
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("kreuzzuordnung.zip"));
    f.dialoge.Antworten.push_back(ziel);
    f.form.Aktion("ScormExportieren1")->trigger();
    // The refusal shows exactly one message, the text of kWebexportTypFehlt, and the chosen target
    // file is never created.
    EXPECT_EQ(f.meldungen.Texte(), QStringList{QString::fromUtf8(kWebexportTypFehlt)});
    EXPECT_FALSE(QFile::exists(ziel));
}
