#pragma once
// The macro and recoil libraries a soak starts from, and the churn: saves that add, change and remove entries
// through the libraries' own code, over and over. The soak test runs the churn in a process it kills, and runs it
// itself once to learn every version the files can have; killing and checking are the test's.

#include "core/DataFiles.h"
#include "macro/MacroLibrary.h"
#include "recoil/RecoilLibrary.h"

#include <QString>
#include <QStringList>

namespace zq::test {

class LibraryChurn {
public:
    // Entries the libraries start with; the recoil library's first eight are the presets.
    static constexpr int kBaseMacros = 30;
    static constexpr int kBaseRecoils = 14;
    // The one entry of each base the churn changes, and changes back.
    static constexpr int kChangedMacro = 3;
    static constexpr int kChangedRecoil = 10;
    // Saves in one turn of the churn, alternating between the two files.
    static constexpr int kSteps = 14;

    // exchangeFolder holds the exchange files the churn imports; it must lie outside the configuration folder.
    LibraryChurn(const DataFiles& files, const QString& exchangeFolder);

    // Writes the base libraries, each saved whole, and the exchange files.
    bool WriteBase() const;
    // Brings back the base after a churn was killed: the extra entry removed, the changed one as it was.
    bool Restore();
    // Makes the save of step 0 .. kSteps - 1; false when it could not be saved.
    bool Step(int step);

    // What differs from what the churn may leave: a base entry missing or other than it was (the changed one may
    // also hold its other content), or an extra entry the churn never adds. Empty when nothing does.
    QStringList Problems() const;

private:
    MacroLibrary macros_;
    RecoilLibrary recoils_;
    QString macroExchange_;
    QString recoilExchange_;
};

} // namespace zq::test
