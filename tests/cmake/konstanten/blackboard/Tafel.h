#pragma once
// An open message under the same name: the linker would keep one of the two.
namespace kalumo {
constexpr int kGrenze = 2;
inline constexpr char kUngueltigeEndung[] = "Öffnen fehlgeschlagen wegen ungültiger Dateinamenserweiterung.";
} // namespace kalumo
