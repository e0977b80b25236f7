/* Started by the program under measure: appends the monotonic clock at its start, in
 * nanoseconds, to the file named by its first argument. */
#include <fcntl.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (argc < 2) {
        return 2;
    }
    char line[64];
    const int length = snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    const int file = open(argv[1], O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file < 0) {
        return 1;
    }
    const ssize_t written = write(file, line, (size_t)length);
    close(file);
    return written == length ? 0 : 1;
}
