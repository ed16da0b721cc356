/*
 * Allocates the records on another thread, which touches no global list; they become the lists
 * only in initializeLists, on the caller's thread.
 */
#include "browser/core/PictureListsAhead.h"

PictureListsAhead::PictureListsAhead(qint64 recordCount)
    : records_(std::async(std::launch::async, [recordCount] {
        PictureListRecords records;
        const OSErr error = AllocatePictureListRecords(recordCount, &records);
        return std::pair(error, std::move(records));
    }))
{
}

OSErr PictureListsAhead::initializeLists()
{
    // get() empties the future, so the result can be taken once.
    auto [error, records] = records_.get();
    if (error == noErr)
        InitializePictureListsInMemory(std::move(records));
    return error;
}
