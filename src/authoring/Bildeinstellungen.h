#pragma once
// The image settings of one table cell without their panel ("Bild
// einfügen..."): the picture, "Bildkennung (nur bei gleichen
// Abfrage-Bildern):", "Größe:" (0, 5, … 200 percent), "Bildkärtchen
// anpassen", and for picture links "Verknüpfte Datei:" with "Auch in der
// Übung verfügbar". Reading picture files (PNG through the document's own
// reader, JPEG and BMP with a size limit) lives here too.

#include "document/DokumentModell.h"

#include <QImage>
#include <QString>

#include <vector>

namespace kalumo {

struct Bildeinstellungen
{
    QImage Bild;
    QString BildKenn;
    int Groesse = 20;
    bool BildkarteAnpassen = false;
    QString Link;
    bool PunktInUebung = false;

    static Bildeinstellungen AusZelle(const lueckentabellearrtyp &z);
    // Writes the values into the cell; the link fields only for a link
    // kind (the other kinds keep what the cell had).
    void InZelle(lueckentabellearrtyp &z, bool mitLink) const;
};

// "Größe:": 0, 5, 10 … 200.
inline constexpr int kBildgroesseSchritt = 5;
inline constexpr int kBildgroesseMax = 200;
const std::vector<int> &Bildgroessen();
// The entry that shows a stored percentage (the nearest one).
int BildgroesseEintrag(int prozent);

// The filter of "aus Datei...".
QString BilddateiFilter();
// A picture file as RGBA; a null picture and fehler set when it cannot be
// read (unknown kind, damaged, too large).
QImage BilddateiLaden(const QString &pfad, QString *fehler = nullptr);

} // namespace kalumo
