#pragma once
#include <QLoggingCategory>
#include <QString>
#include <exception>

// Failures the program swallows and goes on from are logged through Qt's logging (stderr, which
// the desktop session's journal keeps); the program keeps no log file of its own.
Q_DECLARE_LOGGING_CATEGORY(lcSkipped) // "kasmo.skipped": a step skipped after a failure
Q_DECLARE_LOGGING_CATEGORY(lcEvents) // "kasmo.events": a failure that left an event handler

// Logs a failure swallowed at `where` (a short name of the step).
void logSkipped(const char *where, const std::exception &e);

// Runs one step of a handler that skips failing steps: a failure is logged and the handler
// goes on with its next step. True when the step succeeded.
template <typename F> bool skipOnFailure(const char *where, F &&step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        logSkipped(where, e);
    }
    return false;
}

// The steps of one handler that skips failing steps, each run through skipOnFailure under the
// handler's name:
//     constexpr SkippingStep step("StockPage");
//     step([&] { setWidth(searchBand, W + 10); });
// For steps the page can do without (placing, colouring, focus, tidying up at the end), never
// for filling what a page shows.
class SkippingStep
{
public:
    constexpr explicit SkippingStep(const char *where)
        : m_where(where)
    { }
    template <typename F> bool operator()(F &&step) const { return skipOnFailure(m_where, step); }
    // A placing step computed from `value`: a value below zero (a window too small for it) skips
    // the step as well.
    template <typename F> bool operator()(double value, F &&step) const
    {
        return value >= 0 && skipOnFailure(m_where, step);
    }

private:
    const char *m_where;
};
