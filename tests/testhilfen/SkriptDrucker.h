#pragma once
// A printer for tests: the jobs it was given, one-page jobs drawn into a
// bitmap of A4 in tenths of a millimetre (the printable area 4 mm and 3 mm
// from the edge), jobs of several pages into a PDF writer in memory. The
// print dialog can be scripted to be cancelled, the job to fail.

#include "platform/Drucker.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace kalumo::test {

class SkriptDrucker : public Drucker
{
public:
    bool Da = true;
    bool Abbrechen = false;            // the print dialog is cancelled
    bool Fehlschlag = false;           // the job fails with "Papierstau"
    bool EingerichtetQuer = false;     // the orientation of the page setup
    int Einrichtungen = 0;
    QPointF Versatz{40, 30};
    std::vector<Druckauftrag> Auftraege;
    bool LetzteQuer = false;           // the orientation the last job printed in
    QImage Papier;                     // the last one-page job
    QByteArray Pdf;                    // the last job of several pages

    const Druckauftrag &Letzter() const { return Auftraege.back(); }

    bool Vorhanden() const override { return Da; }
    QString Geraetename() const override { return QStringLiteral("Laser"); }
    QString Anschluss() const override { return QStringLiteral("USB1"); }
    bool Einrichten() override
    {
        ++Einrichtungen;
        return Da;
    }
    bool Querformat() const override { return EingerichtetQuer; }

    Druckausgang Drucken(const Druckauftrag &a, const Zeichnen &zeichnen, QString &fehler) override
    {
        if (const auto ausgang = auftrag(a, fehler))
            return *ausgang;
        Papier = QImage(LetzteQuer ? QSize(2970, 2100) : QSize(2100, 2970), QImage::Format_RGB32);
        Papier.fill(Qt::white);
        QPainter p(&Papier);
        p.translate(Versatz);
        zeichnen(p, Versatz);
        return Druckausgang::Gedruckt;
    }

    Druckausgang SeitenDrucken(const Druckauftrag &a, const Seiten &seiten, QString &fehler) override
    {
        if (const auto ausgang = auftrag(a, fehler))
            return *ausgang;
        Pdf.clear();
        QBuffer puffer(&Pdf);
        puffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter schreiber(&puffer);
            schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                                LetzteQuer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                                QMarginsF(10, 10, 10, 10)));
            if (!seiten(schreiber))
                return Druckausgang::Fehlgeschlagen;
        }
        return Druckausgang::Gedruckt;
    }

    // The pages of the last PDF.
    int PdfSeiten() const { return PdfSeitenZahl(Pdf); }

    // The pages of a PDF file as Qt writes it.
    static int PdfSeitenZahl(const QByteArray &pdf)
    {
        static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
        return int(QString::fromLatin1(pdf).count(seite));
    }

private:
    std::optional<Druckausgang> auftrag(const Druckauftrag &a, QString &fehler)
    {
        if (Abbrechen)
            return Druckausgang::Abgebrochen;
        if (Fehlschlag) {
            fehler = QStringLiteral("Papierstau");
            return Druckausgang::Fehlgeschlagen;
        }
        Auftraege.push_back(a);
        LetzteQuer = a.Querformat.value_or(EingerichtetQuer);
        return std::nullopt;
    }
};

} // namespace kalumo::test
