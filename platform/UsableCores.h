#pragma once

// The cores this program may run on: those its CPU affinity allows (a
// container or `taskset` may allow fewer than the machine has).
int usableCores();
