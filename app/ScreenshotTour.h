#pragma once

class QString;

namespace ScreenshotTour {

// When TORVALE_TOUR names a step script (see TourDriver), walks the program
// through it, saves each shot as a PNG in the folder TORVALE_TOUR_OUT
// (default "tour" in the working folder) with a contact sheet of all of them,
// and quits. TORVALE_TOUR_SERVICE may name a development service of its own
// (a loopback address) to use instead of the built-in one. Call it before the
// first request. Returns whether a tour started.
bool startFromEnvironment();

} // namespace ScreenshotTour
