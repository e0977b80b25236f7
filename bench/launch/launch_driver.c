/* Presses keys with XTest and measures, for each press, the time from just before the press
 * to the moment the launched program recorded its start (launch_stamp appends the monotonic
 * clock to a file). Presses of the two keys alternate, so both programs meet the same
 * machine. Usage: launch_driver PRESSES KEY-A STAMPS-A KEY-B STAMPS-B
 * Prints one line per press: "<A or B> <microseconds>". */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int CountLines(const char* path, long long* last)
{
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return 0;
    }
    int count = 0;
    long long value = 0;
    while (fscanf(file, "%lld", &value) == 1) {
        ++count;
        *last = value;
    }
    fclose(file);
    return count;
}

static int Measure(Display* display, KeyCode code, const char* stamps, int expected, long long* latency)
{
    const long long start = Now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    long long stamp = 0;
    while (CountLines(stamps, &stamp) < expected) {
        if (Now() - start > 5000000000LL) {
            return 0;
        }
        usleep(100);
    }
    *latency = stamp - start;
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: %s PRESSES KEY-A STAMPS-A KEY-B STAMPS-B\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        return 1;
    }
    const int presses = atoi(argv[1]);
    const KeyCode codeA = XKeysymToKeycode(display, XStringToKeysym(argv[2]));
    const KeyCode codeB = XKeysymToKeycode(display, XStringToKeysym(argv[4]));
    for (int press = 1; press <= presses; ++press) {
        long long latency = 0;
        if (!Measure(display, codeA, argv[3], press, &latency)) {
            fprintf(stderr, "A did not launch on press %d\n", press);
            return 1;
        }
        printf("A %lld\n", latency / 1000);
        usleep(20000);
        if (!Measure(display, codeB, argv[5], press, &latency)) {
            fprintf(stderr, "B did not launch on press %d\n", press);
            return 1;
        }
        printf("B %lld\n", latency / 1000);
        usleep(20000);
    }
    return 0;
}
