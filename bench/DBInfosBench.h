#pragma once

// The compaction of the database information, on the generated file of 100,000 bookings, beside
// SQLite's own command-line VACUUM of a copy of the same file outside the program.
void BenchCompaction(int repeats);
