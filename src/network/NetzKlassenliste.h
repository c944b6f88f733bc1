#pragma once
// The class list of a network exercise. When the teacher has chosen a class
// (Optionen / Klassenlisten...), the initiation writes P +
// "vkdnetzuebung.kla": the names of the class with their time factors and
// which of them are taken, never the notes. Only the teacher computer
// writes it (through a temporary file), again whenever a name is taken or
// freed; the participants' join dialogs read it and offer the free names.
//
// The teacher decides: a TN-INIT takes a name only when it is in the list
// and free; a second pupil with a taken name gets no row. The run that
// took a name may take it again for its repetition once it has ended, from
// the same computer. "Name freigeben" of the control display frees a name.
//
// The file: UTF-8 CSV, a header line "Name;Zeitfaktor;Vergeben;Lauf", one
// name a line; read bounded like a class list (exercise/Klassenliste.h).
// "Lauf" is the participant identifier of the run that holds the name: two
// pupils who take the same free name before the teacher computer has read
// either message both see it free; the one whose run is not named there
// learns from the file that the other got it.

#include "exercise/Klassenliste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalumo {

struct NetzNameTyp
{
    QString Name;
    int Faktor = zfKeiner;
    bool Vergeben = false;
    QString Lauf;   // the TeilnehmerKennung of the run holding it, empty when free
    bool operator==(const NetzNameTyp &) const = default;
};

struct NetzNamenslisteTyp
{
    std::vector<NetzNameTyp> Namen;

    // -1 when the name is not in the list (compared without regard to case).
    int Index(const QString &name) const;
    int FaktorVon(const QString &name) const;
    QStringList FreieNamen() const;
    // True when the name is held by another run than `kennung` (a run that
    // asked for it in the same poll as that one and lost).
    bool AndererLaufHaelt(const QString &name, const QString &kennung) const;
    bool operator==(const NetzNamenslisteTyp &) const = default;
};

// The names and factors of a class, none taken.
NetzNamenslisteTyp NetzNamenslisteAus(const KlassenlisteTyp &k);
QByteArray NetzNamenslisteBytes(const NetzNamenslisteTyp &l);
NetzNamenslisteTyp NetzNamenslisteAusBytes(const QByteArray &bytes);
// nullopt when the file is missing, unreadable or larger than a class list may be.
std::optional<NetzNamenslisteTyp> NetzNamenslisteLesen(const QString &pfad);
bool NetzNamenslisteSchreiben(const QString &pfad, const NetzNamenslisteTyp &l);

// The name in the control display: "Anna (×1,5)", "Ben (ohne Zeitlimit)".
QString NetzNameMitFaktor(const QString &name, int faktor);

// "Der Name \"Anna\" ist bereits vergeben. …"
QString NetzNameVergebenText(const QString &name);
// "Bitte wählen Sie Ihren Namen aus der Klassenliste."
QString NetzNameWaehlenText();

} // namespace kalumo
