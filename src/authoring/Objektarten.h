#pragma once
// The eight kinds of the object editor, in the order of its kind list and
// hover buttons, with their stored Typ and default layer, and what a change
// of the kind does to an object.

#include "document/DokumentModell.h"

#include <QString>

namespace kalumo {

enum EditorArt : int {
    artAbfrageBeschriftung = 0, // Typ 0
    artAbfrageBild = 1,         // Typ 6
    artFixeBeschriftung = 2,    // Typ 1
    artFixesBild = 3,           // Typ 7
    artInfopunkt = 4,           // Typ 2
    artLinkExtern = 5,          // Typ 4
    artLinkIntern = 6,          // Typ 5
    artBildLink = 7,            // Typ 8
};
constexpr int kEditorArten = 8;

// The stored Typ of an editor kind (-1 for none).
int TypDerEditorArt(int art);
// The editor kind of a stored Typ (-1 when the editor has none).
int EditorArtDesTyps(int typ);
// "Texte und Bilder" for kinds 0..3, "Infopunkte" for 4..7.
int StandardEbene(int art);

// The titles a point gets when its kind is chosen by the hover button and
// its title is empty ("Optionen" may configure them).
struct PunktTitelVorgaben
{
    QString Info = QStringLiteral("Info");
    QString Link = QStringLiteral("Link");
    QString Dok = QStringLiteral("Dok.");
};

// Sets the object's kind: Typ and layer follow it. Chosen by the hover
// button (perKnopf), an info point or link with an empty title gets the
// default title of its kind and an empty second line.
void ArtWechseln(ObjDataTyp &o, int art, bool perKnopf, const PunktTitelVorgaben &vorgaben = {});

} // namespace kalumo
