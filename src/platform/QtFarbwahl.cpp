/*
 * Shows Qt's colour dialog on the given colour and, when the user confirms, writes the chosen
 * colour back.
 */
#include "platform/QtFarbwahl.h"

#include <QApplication>
#include <QColorDialog>

namespace kalumo {

bool QtFarbwahl::Waehlen(QRgb &farbe, const QString &titel)
{
    // An open modal window becomes the parent, so the dialog sits over it rather than over
    // m_eltern.
    QWidget *eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_eltern;
    const QColor c = QColorDialog::getColor(QColor::fromRgb(farbe), eltern, titel);
    if (!c.isValid())
        return false;
    farbe = c.rgb() | 0xFF000000u;
    return true;
}

} // namespace kalumo
