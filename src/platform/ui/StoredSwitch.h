#pragma once
#include "platform/ui/SkipOnFailure.h"
#include <QAbstractButton>
#include <QSignalBlocker>
#include <functional>

// A switch (a check box) that stores its state as soon as it changes, by a click or from code.
namespace StoredSwitch {

// Runs `store(on)` on every change of `box`. `store` tells a refused write itself and returns
// false; the box then goes back to the state stored, `readStored()` (or to the state it had
// before when that read fails too). Its signals are blocked meanwhile: nothing is stored again
// and no second refusal shows. So what the window reads from the box is what the database holds.
inline void install(
    QAbstractButton *box, std::function<bool(bool on)> store, std::function<bool()> readStored)
{
    QObject::connect(box, &QAbstractButton::toggled, box,
        [box, store = std::move(store), readStored = std::move(readStored)](bool on) {
            if (store(on))
                return;
            bool stored = !on;
            skipOnFailure("StoredSwitch", [&] { stored = readStored(); });
            const QSignalBlocker quiet(box);
            box->setChecked(stored);
        });
}

} // namespace StoredSwitch
