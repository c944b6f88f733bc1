#pragma once
// Every window the program shows lies on its screen: on a small screen (a
// classroom projector's 1024 x 768) a window larger than the screen is made
// as small as its layout allows, and a window reaching over an edge is moved
// back, so that its title bar and its buttons can be reached.

class QObject;
class QWidget;

namespace kalumo {

// Keeps fenster (with its frame) inside the available area of its screen, now.
void AufDenBildschirm(QWidget &fenster);

// From now on every dialog and tool window of the application is kept on its
// screen when it is shown. The watch ends with eltern.
void FensterAufDemBildschirmHalten(QObject *eltern);

} // namespace kalumo
