#include "browser/core/picinfo.h"

PictureDetails& SharedPictureDetails::edit()
{
    if (!block_)
        block_ = new Block;
    return block_->details; // a shared block is copied first
}

const PictureDetails& SharedPictureDetails::none()
{
    static const PictureDetails details;
    return details;
}
