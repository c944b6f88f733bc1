#pragma once
// The colour dialog: a colour chosen from a preset one. The windows use
// QtFarbwahl; tests answer with SkriptFarbwahl.

#include <QColor>
#include <QString>

#include <deque>

namespace kalumo {

class Farbwahl
{
public:
    virtual ~Farbwahl() = default;
    // True when a colour was chosen (taken as opaque); farbe holds the preset
    // on entry and the choice on return.
    virtual bool Waehlen(QRgb &farbe, const QString &titel) = 0;
};

// Answers with the colours queued; an empty queue cancels.
class SkriptFarbwahl : public Farbwahl
{
public:
    bool Waehlen(QRgb &farbe, const QString &titel) override
    {
        Vorgaben.push_back(farbe);
        LetzterTitel = titel;
        if (Antworten.empty())
            return false;
        farbe = Antworten.front() | 0xFF000000u;
        Antworten.pop_front();
        return true;
    }
    std::deque<QRgb> Antworten;
    std::deque<QRgb> Vorgaben;
    QString LetzterTitel;
};

} // namespace kalumo
