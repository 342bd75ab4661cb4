#pragma once

class QObject;

// How many of the program's requests to the service have not been answered
// yet: whoever waits for the program to settle (the screenshot tour, the look
// tests) waits for this to reach nought instead of for a fixed time.
namespace RepliesInFlight {

// Counts a reply (or the reading of one) until it is destroyed. GUI thread
// only.
void track(QObject *reply);

int count();

} // namespace RepliesInFlight
