#pragma once

// The time a whole request (line, headers and body) may take to reach the
// fake service, for every instance in the process; a client still sending
// then is dropped. 60 s unless a test shortens it.
void setRequestDeadline(int ms);
