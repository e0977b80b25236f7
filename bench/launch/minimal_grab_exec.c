/* The yardstick: the least a hotkey program can do. It grabs one key on the root window and,
 * for every press, forks and executes a program; ended children are ignored so that the
 * kernel collects them. Usage: minimal_grab_exec KEYSYM-NAME PROGRAM [ARGUMENT...] */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s KEYSYM PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        return 1;
    }
    signal(SIGCHLD, SIG_IGN);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
    XGrabKey(display, code, 0, DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress && fork() == 0) {
            execv(argv[2], argv + 2);
            _exit(127);
        }
    }
}
