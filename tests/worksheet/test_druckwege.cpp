// The three print paths of the program (the view, the worksheet, the protocol
// window) through one printer: a scripted one that records the jobs, and the
// program's own QtDrucker printing into PDF files, with its print dialog
// scripted and once driven as Qt shows it.

#include "exercise/TUebProtokollForm.h"
#include "learnview/Lernansichtshilfen.h"
#include "learnview/TextLayouts.h"
#include "peripheral/TAnsichtDruckForm.h"
#include "platform/Dateidialoge.h"
#include "platform/EMail.h"
#include "platform/Meldungen.h"
#include "platform/QtDrucker.h"
#include "platform/Uebersetzung.h"
#include "testhilfen/QtAusgabe.h"
#include "testhilfen/SkriptDrucker.h"
#include "worksheet/TArbeitsblattForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps a picture of the dialog for a look by eye.
void foto(QWidget &w, const char *name)
{
    if (const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS"); !ordner.isEmpty()) {
        w.show();
        w.grab().save(ordner + "/" + QString::fromLatin1(name));
    }
}

QByteArray Lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the first page of a PDF lies across (its media box wider than high).
std::optional<bool> PdfQuer(const QByteArray &pdf)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble() > m.captured(2).toDouble();
}

// The three windows that print, over one printer.
struct Druckwege
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptEMailProgramm email;
    Dokument dok;
    ArbeitsblattOptionen optionen;
    TArbeitsblattForm blatt;
    UebungsprotokollTyp protokoll;
    TUebProtokollForm protokollForm{meldungen, dialoge, email};
    QImage ansicht{400, 200, QImage::Format_RGB32};

    explicit Druckwege(Drucker &drucker) : blatt(meldungen, dialoge, drucker)
    {
        dok = Seite(870, 609);
        dok.Kopf.DokTyp = dokLueckentext;
        dok.Kopf.titel = QStringLiteral("Der Rhein");
        dok.Kopf.lueckentext = QStringLiteral("Der <<Rhein>> fließt in die <<Nordsee>>.");
        TextLayoutsNeuAufbauen(dok);
        blatt.Oeffnen(dok, {}, optionen);
        protokoll.Text = QStringLiteral("<tit>Übungsprotokoll\r\nName: Anna\r\n<tit>Verlauf\r\n1. Rhein: richtig");
        protokollForm.Fuellen(protokoll);
        protokollForm.DruckerSetzen(&drucker);
        ansicht.fill(Qt::black);
    }

    // "Ansicht drucken" with kopien copies; whether the dialog closed.
    bool AnsichtDrucken(Drucker &drucker, int kopien)
    {
        TAnsichtDruckForm form(drucker, meldungen);
        form.Vorbereiten(ansicht, QStringLiteral("Ansicht"), AnsichtDruckZustand{});
        form.Aktivieren();
        foto(form, "ansicht-drucken.png");
        form.KopienFeld()->setValue(kopien);
        form.DruckenKnopf()->click();
        return form.result() == QDialog::Accepted;
    }

    // "Arbeitsblatt drucken" in the orientation given, with kopien copies.
    void BlattDrucken(bool quer, int kopien)
    {
        blatt.OrientRadio(quer ? 1 : 0)->setChecked(true);
        blatt.DruckdialogPruefen = [kopien](TArbblattDruckForm &d) {
            foto(d, "arbeitsblatt-drucken.png");
            d.KopienFeld()->setValue(kopien);
            d.DruckenKnopf()->click();
        };
        blatt.DruckenClick();
    }
};

} // namespace

TEST(Druckwege, AnsichtArbeitsblattUndProtokollErreichenDenDruckerMitAusrichtungUndKopien)
{
    SkriptDrucker drucker;
    drucker.EingerichtetQuer = true;   // "Einrichten..." chose landscape
    Druckwege w(drucker);

    // the view prints on the page as set up
    EXPECT_TRUE(w.AnsichtDrucken(drucker, 2));
    ASSERT_EQ(drucker.Auftraege.size(), 1u);
    EXPECT_FALSE(drucker.Letzter().Querformat.has_value());
    EXPECT_EQ(drucker.Letzter().Kopien, 2);
    EXPECT_TRUE(drucker.LetzteQuer);
    EXPECT_EQ(drucker.Papier.size(), QSize(2970, 2100));

    // the worksheet in its own orientation, whatever the setup says
    w.BlattDrucken(false, 3);
    ASSERT_EQ(drucker.Auftraege.size(), 2u);
    EXPECT_EQ(drucker.Letzter().Querformat, false);
    EXPECT_EQ(drucker.Letzter().Kopien, 3);
    EXPECT_EQ(drucker.Letzter().Titel, "Der Rhein");
    EXPECT_EQ(drucker.Papier.size(), QSize(2100, 2970));
    w.BlattDrucken(true, 1);
    EXPECT_EQ(drucker.Letzter().Querformat, true);
    EXPECT_EQ(drucker.Papier.size(), QSize(2970, 2100));

    // the protocol window: its pages on the same printer
    drucker.EingerichtetQuer = false;
    w.protokollForm.DruckenKnopf()->click();
    ASSERT_EQ(drucker.Auftraege.size(), 4u);
    EXPECT_EQ(drucker.Letzter().Titel, "Übungsprotokoll");
    EXPECT_GE(drucker.PdfSeiten(), 1);
    EXPECT_EQ(PdfQuer(drucker.Pdf), false);
    EXPECT_TRUE(w.meldungen.Texte().isEmpty()) << w.meldungen.Texte().join(" | ").toStdString();

    // a cancelled print dialog: nothing printed, nothing reported, the dialog stays
    drucker.Abbrechen = true;
    EXPECT_FALSE(w.AnsichtDrucken(drucker, 1));
    w.protokollForm.DruckenKnopf()->click();
    EXPECT_EQ(drucker.Auftraege.size(), 4u);
    EXPECT_TRUE(w.meldungen.Texte().isEmpty());
    // a failing job: its message
    drucker.Abbrechen = false;
    drucker.Fehlschlag = true;
    w.protokollForm.DruckenKnopf()->click();
    EXPECT_EQ(w.meldungen.Texte(), QStringList{"Papierstau"});
}

TEST(Druckwege, QtDruckerDrucktAlleDreiInPdfDateienMitDerSeiteneinrichtung)
{
    QTemporaryDir ordner;
    QtDrucker drucker;
    // the print dialog chooses "In PDF-Datei drucken" with the next file name
    QString datei;
    int dialoge = 0;
    drucker.DruckdialogSetzen([&](QPrinter &p, QWidget *) {
        ++dialoge;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
        return true;
    });
    drucker.SeitendialogSetzen([](QPrinter &p, QWidget *) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(drucker.Vorhanden());
    ASSERT_TRUE(drucker.Einrichten());
    EXPECT_TRUE(drucker.Querformat());
    Druckwege w(drucker);

    datei = ordner.filePath("ansicht.pdf");
    EXPECT_TRUE(w.AnsichtDrucken(drucker, 2));
    QByteArray pdf = Lesen(datei);
    EXPECT_EQ(PdfQuer(pdf), true);
    EXPECT_EQ(SkriptDrucker::PdfSeitenZahl(pdf), 2);   // a PDF file makes each copy a page
    EXPECT_EQ(DruckerZeile(drucker), "PDF-Datei ansicht.pdf");

    datei = ordner.filePath("blatt.pdf");
    w.BlattDrucken(false, 1);
    pdf = Lesen(datei);
    EXPECT_EQ(PdfQuer(pdf), false);
    EXPECT_EQ(SkriptDrucker::PdfSeitenZahl(pdf), 1);
    EXPECT_GT(pdf.size(), 2000);
    // the worksheet's orientation does not change the page setup
    EXPECT_TRUE(drucker.Querformat());

    datei = ordner.filePath("protokoll.pdf");
    w.protokollForm.DruckenKnopf()->click();
    pdf = Lesen(datei);
    EXPECT_EQ(PdfQuer(pdf), true);
    EXPECT_GE(SkriptDrucker::PdfSeitenZahl(pdf), 1);
    EXPECT_EQ(dialoge, 3);
    EXPECT_TRUE(w.meldungen.Texte().isEmpty()) << w.meldungen.Texte().join(" | ").toStdString();
}

TEST(Druckwege, QtsDruckdialogBietetDruckerUndInPdfDateiDrucken)
{
    ASSERT_TRUE(QtUebersetzungLaden(*qApp));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("ansicht.pdf");
    QtDrucker drucker;
    Druckwege w(drucker);
    QStringList eintraege;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QComboBox *liste = nullptr;
        for (QComboBox *c : dialog->findChildren<QComboBox *>())
            if (c->findText(QStringLiteral("In PDF-Datei drucken")) >= 0)
                liste = c;
        if (liste) {
            for (int i = 0; i < liste->count(); ++i)
                eintraege << liste->itemText(i);
            liste->setCurrentIndex(liste->findText(QStringLiteral("In PDF-Datei drucken")));
        }
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(datei);
        if (const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS"); !fotos.isEmpty())
            dialog->grab().save(fotos + "/druckdialog.png");
        dialog->accept();
    });
    EXPECT_TRUE(w.AnsichtDrucken(drucker, 1));
    EXPECT_TRUE(eintraege.contains("In PDF-Datei drucken")) << eintraege.join(" | ").toStdString();
    EXPECT_GE(SkriptDrucker::PdfSeitenZahl(Lesen(datei)), 1);

    // "Einrichten..." opens the printer setup with its printer choice, also for a PDF file
    QString titel;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        titel = dialog->windowTitle();
        if (const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS"); !fotos.isEmpty())
            dialog->grab().save(fotos + "/seite-einrichten.png");
        dialog->reject();
    });
    EXPECT_FALSE(drucker.Einrichten());
    EXPECT_EQ(titel, "Druckereinrichtung");
}
