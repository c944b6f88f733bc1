#pragma once
// The colour dialog of Qt, in German like the other standard dialogs.

#include "platform/Farbwahl.h"

class QWidget;

namespace kalumo {

class QtFarbwahl : public Farbwahl
{
public:
    explicit QtFarbwahl(QWidget *eltern = nullptr) : m_eltern(eltern) {}
    bool Waehlen(QRgb &farbe, const QString &titel) override;

private:
    QWidget *m_eltern;
};

} // namespace kalumo
