#include "installer/Worker.h"

namespace installer {

Worker::Worker()
    : context_(new QObject)
{
    context_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.start();
}

Worker::~Worker()
{
    // Behind the work queued so far, so that all of it is done.
    QMetaObject::invokeMethod(
        context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

} // namespace installer
