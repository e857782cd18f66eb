#pragma once

#include <QString>

// Writes a realistic cash-book database: accounts with German names and banks, bookings with
// German booking texts, invoice numbers, notes, dates over several years, income and expense,
// a few noted in advance. The same seed gives the same file.
struct TGeneratorOptions {
    int Accounts = 20;
    int Bookings = 100000;
    // All bookings on the first account instead of spread over all of them.
    bool SingleAccount = false;
    unsigned Seed = 1;
};

void GenerateDatabase(const QString &fileName, const TGeneratorOptions &options);
