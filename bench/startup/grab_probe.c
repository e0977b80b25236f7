/* Starts a hotkey program and measures, from just before it is executed, the time until its
 * first top-level window is mapped and the time until it holds every grab of a list of
 * combinations. A combination is held when our own grab of it on the root window fails
 * (BadAccess). Each trial grab is made and dropped under a server grab, so the program can
 * never meet our grab in place of its own.
 *
 * Usage: grab_probe COMBINATIONS TIMEOUT-MS RESULTS PROGRAM [ARGUMENT...]
 * COMBINATIONS has one combination a line: modifier letters (C Ctrl, A Alt, S Shift; "-" for
 * none), a blank, a keysym name; the rest of the line is ignored. Writes to RESULTS, all at once, "pid PID", "mapped US" (or
 * "mapped none") and "held US" (or "held none" at the timeout), then waits until the program
 * ends (the caller ends it) and collects it. The program's output goes to /dev/null. */
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

enum { kMaximumCombinations = 4096 };

struct Combination {
    KeyCode keycode;
    unsigned int modifiers;
};

static int g_refused;

static long long NowMicroseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static int NoteError(Display* display, XErrorEvent* error)
{
    (void)display;
    if (error->error_code == BadAccess) {
        ++g_refused;
    }
    return 0;
}

static int ReadCombinations(Display* display, const char* path, struct Combination* combinations)
{
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return -1;
    }
    int count = 0;
    char letters[16];
    char name[64];
    char line[256];
    while (count < kMaximumCombinations && fgets(line, sizeof line, file) != NULL) {
        if (sscanf(line, "%15s %63s", letters, name) != 2) {
            continue;
        }
        unsigned int modifiers = 0;
        for (const char* letter = letters; *letter != '\0'; ++letter) {
            modifiers |= *letter == 'C' ? ControlMask : *letter == 'A' ? Mod1Mask : *letter == 'S' ? ShiftMask : 0;
        }
        const KeyCode keycode = XKeysymToKeycode(display, XStringToKeysym(name));
        if (keycode == 0) {
            fprintf(stderr, "no key for %s\n", name);
            fclose(file);
            return -1;
        }
        combinations[count].keycode = keycode;
        combinations[count].modifiers = modifiers;
        ++count;
    }
    fclose(file);
    return count;
}

/* How many of the combinations another client holds. */
static int CountHeld(Display* display, const struct Combination* combinations, int count)
{
    const Window root = DefaultRootWindow(display);
    g_refused = 0;
    XGrabServer(display);
    for (int index = 0; index < count; ++index) {
        XGrabKey(display, combinations[index].keycode, combinations[index].modifiers, root, False, GrabModeAsync,
                 GrabModeAsync);
        XUngrabKey(display, combinations[index].keycode, combinations[index].modifiers, root);
    }
    XUngrabServer(display);
    XSync(display, False);
    return g_refused;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s COMBINATIONS TIMEOUT-MS RESULTS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        return 1;
    }
    XSetErrorHandler(NoteError);
    static struct Combination combinations[kMaximumCombinations];
    const int count = ReadCombinations(display, argv[1], combinations);
    if (count <= 0) {
        fprintf(stderr, "no combinations in %s\n", argv[1]);
        return 2;
    }
    const long long timeout = atoll(argv[2]) * 1000LL;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long start = NowMicroseconds();
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        close(ConnectionNumber(display));
        execv(argv[4], argv + 4);
        _exit(127);
    }
    long long mapped = -1;
    long long held = -1;
    while (held < 0 && NowMicroseconds() - start < timeout) {
        while (mapped < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = NowMicroseconds() - start;
            }
        }
        /* The last combination first, as a cheap test; then all of them, since a program
         * need not grab in file order. */
        if (CountHeld(display, combinations + count - 1, 1) == 1 && CountHeld(display, combinations, count) == count) {
            held = NowMicroseconds() - start;
            break;
        }
        usleep(200);
    }
    /* A window mapped after the grabs still counts. */
    while (mapped < 0 && NowMicroseconds() - start < timeout) {
        XEvent event;
        if (XCheckTypedEvent(display, MapNotify, &event) && !event.xmap.override_redirect) {
            mapped = NowMicroseconds() - start;
        } else {
            usleep(200);
        }
        if (held >= 0 && NowMicroseconds() - start > held + 500000) {
            break;
        }
    }
    char partial[4096];
    snprintf(partial, sizeof partial, "%s.partial", argv[3]);
    FILE* results = fopen(partial, "w");
    if (results == NULL) {
        kill(child, SIGTERM);
        return 1;
    }
    fprintf(results, "pid %d\n", (int)child);
    if (mapped >= 0) {
        fprintf(results, "mapped %lld\n", mapped);
    } else {
        fprintf(results, "mapped none\n");
    }
    if (held >= 0) {
        fprintf(results, "held %lld\n", held);
    } else {
        fprintf(results, "held none\n");
    }
    fclose(results);
    rename(partial, argv[3]);
    waitpid(child, NULL, 0);
    return 0;
}
