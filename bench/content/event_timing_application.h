#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>

// An application that times every event it delivers, so that a benchmark can tell the longest
// time the window thread was kept from its other events.
class EventTimingApplication : public QGuiApplication {
public:
    EventTimingApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Forgets the events timed so far.
    void restartTiming();
    // The longest single event since the timing was restarted, in milliseconds.
    double longestEventMs() const { return longestNs_ / 1e6; }

private:
    int depth_ = 0; // events delivered within an event are timed as part of it
    qint64 longestNs_ = 0;
};
