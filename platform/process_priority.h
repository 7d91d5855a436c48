#pragma once
// The scheduling priority of the whole program.

namespace vistrel::platform {

// Sets the nice value of every thread of this process. Linux keeps the value
// per thread, and a thread takes its creator's value only when it starts, so
// setting it for the calling thread alone would leave the threads that run
// already (the receiver's reading thread, the library's own) where they were.
// False when the system refuses it (a lower value needs privilege).
bool setProcessNice(int nice);

} // namespace vistrel::platform
