#pragma once

#include <QString>

namespace rezori::reliability {

// Two stations (two processes) race for the same thing in every round:
//   number  - both create an examination with the same counter value;
//             the plain number goes to one, the other gets another number
//   hold    - both hold the same free examination
//   print   - both count a print of the same examination; no count is lost
//   delete  - both delete the same empty examination
// A barrier of files in a shared folder starts each round in both together.
struct RaceSettings {
    QString database;
    QString claim;
    int rounds = 0;
    QString tag;  // tells this race's rows and numbers from earlier ones
    QString folder;  // shared: the examinations raced for and the barrier
};

// Creates the examinations the rounds race for.
void prepareRace(const RaceSettings& race);
// One station's side; `station` is "A" or "B".
void runRace(const RaceSettings& race, const QString& station);
// Counts the winners of every round from both journals and the database.
bool checkRace(const RaceSettings& race);

}  // namespace rezori::reliability
