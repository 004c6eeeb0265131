/*
 * Decides from the hour and a byte count whether the advice is due.
 */
#include "PictureFolderAdvice.h"

#include <cmath>

bool pictureFolderAdviceDue(int hour, qint64 folderBytes)
{
    if (hour > 9)
        return false;
    const double megabytes = std::round(static_cast<double>(folderBytes) / 1048576.0 * 10.0) / 10.0;
    // 149.96 MB rounds to 150.0 and counts; the small margin absorbs floating-point error.
    return megabytes >= 150.0 - 1e-7;
}
