// A shared object whose XTActivateCallback is data, not code: a host that called it would
// jump into bytes that cannot run.
extern "C" __attribute__((visibility("default"))) const unsigned char XTActivateCallback[16] = {};
