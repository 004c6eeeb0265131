#pragma once
// The examination the diagnosis page holds, as it stood when it was last
// saved or begun: what tells a doctor's change from the form as it was.
#include "Examination.h"

struct FormEntry
{
    Examination exam;         // picture bytes left empty; time null unless the doctor set the date
    int pictureRevision = 0;  // counts the compositions of the report picture
};

// The doctor entered something of the examination itself: a particular, a
// report text or the picture. The lists' choices, the captions and the date
// carry over from one examination to the next, so alone they are nothing to
// save.
bool examinationEntered(const FormEntry &now, const FormEntry &begun);

// Nothing a save would store differs between the two.
bool sameEntry(const FormEntry &a, const FormEntry &b);
