/*
 * Builds the printer line for the print dialogs and turns a picture's placement in centimetres
 * into a rectangle on the printable-area canvas.
 */
#include "platform/Drucker.h"

#include <algorithm>

namespace kalumo {

QString DruckerZeile(const Drucker &d)
{
    const QString name = d.Vorhanden() ? d.Geraetename() : QString();
    if (name.isEmpty())
        return QString::fromUtf8(kKeinDrucker);
    const QString anschluss = d.Anschluss();
    return anschluss.isEmpty() ? name : name + QStringLiteral(" an ") + anschluss;
}

QRectF DruckRechteck(const Drucklage &lage, QPointF versatz)
{
    // Multiplies centimetres by 100 and rounds to whole 0.1 mm units, so 1.27 cm gives 127.
    auto zehntel = [](double cm) { return double(qRound(cm * 100.0)); };
    const double links = std::max(0.0, zehntel(lage.Links) - versatz.x());
    const double oben = std::max(0.0, zehntel(lage.Oben) - versatz.y());
    return {links, oben, zehntel(lage.Breite), zehntel(lage.Hoehe)};
}

} // namespace kalumo
