#pragma once
// A new size of the picture area (a window leaving full screen, a
// projector's new resolution) rebuilds the learning view; what the drawing
// tools drew lives only in the view and would be lost with it. Here it is
// carried over: taken off the old page as a layer and laid, stretched with
// the page, onto the new one, so the blackboard's writing stays where it was
// on the sheet. It stays writing: "Alle Zeichnungen entfernen" and the
// eraser take it away as before.

#include <QSize>

namespace kalumo {

class Interaktion;

// Rebuilds the view at the new size (the interaction's full rebuild) and
// lays the drawings onto the new page.
void AnsichtsgroesseWechseln(Interaktion &interaktion, QSize groesse);

} // namespace kalumo
