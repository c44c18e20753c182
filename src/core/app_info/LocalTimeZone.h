#pragma once

// The process's local time zone, read once.
//
// With TZ unset, the GNU C library looks at /etc/localtime again (a stat of
// the file) at every conversion to local time, and Qt converts at every
// local QDateTime it builds. Opening a songs box builds two per song: for
// 20,000 songs, 40,000 system calls, taken under the library's lock, so the
// threads that read the box wait for each other. TZ set to
// ":/etc/localtime" means the same zone to the C library (the system's own)
// and to Qt, which treats that value as no name at all; the file is then
// read once. A change of the system's zone while the program runs is seen
// at its next start.
class LocalTimeZone
{
public:
    // Call first in main(), before any thread exists: the environment may
    // not change while another thread reads it. Leaves a TZ that is set as
    // it is; does nothing on systems without /etc/localtime.
    static void readOnce();
};
