#pragma once
// The state of the record pages for the life of the process: whether a
// login succeeded, which database is in use and what the record view shows.
#include <QString>

struct RecordSession {
    bool loggedIn = false;
    QString databasePath;      // the database opened (or being opened) as "超声库"
    QString sortDatabasePath;  // scratch file of the upgrade's rebuild
    int displayedRecord = 0;   // record number shown in the record view, 0 = none
    QString displayedItemName;
    bool treeLoading = false;
    bool upgrading = false;
    // Why the database is open for viewing only (a read-only file, a tree
    // that breaks its rules); empty when it may be written. Nothing is ever
    // written into such a file: no save, delete or expansion flag.
    QString viewOnly;
};
