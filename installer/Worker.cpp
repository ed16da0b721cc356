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
    thread_.quit();
    thread_.wait();
}

} // namespace installer
