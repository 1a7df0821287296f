/* first_pixel: a program's start-up as the screen shows it, measured from outside the program.
 *
 * It watches DAMAGE on the root window (every drawing that reaches the screen), starts the program and
 * times, from the moment it is started, the first and the last damage rectangle that covers the point
 * X,Y of the screen (and is at least MIN_AREA pixels), and the program's end. It stops once QUIET ms
 * passed after the last such damage (then ends the program), or when the program ends by itself.
 *
 * usage:   first_pixel X Y MIN_AREA QUIET -- PROGRAM [ARGS...]
 * output:  first F last L end E ms      (-1: none seen, or the program was ended)
 * build:   cc -O2 first_pixel.c -o first_pixel -lX11 -lXdamage
 *
 * Run it on a private X server on which nothing else draws (Xvfb -nocursor), with a window manager.
 * With X,Y a point of the map's first view that no other window covers, F is the first painted map
 * frame on the screen and L the last repaint of it (the whole map taking over from its top rows).
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv) {
    if (argc < 7 || strcmp(argv[5], "--")) {
        fprintf(stderr, "usage: first_pixel X Y MIN_AREA QUIET -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const long min_area = atol(argv[3]);
    const double quiet = atof(argv[4]);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_pixel: cannot open the display\n");
        return 1;
    }
    int damage_event_base, damage_error_base;
    if (!XDamageQueryExtension(dpy, &damage_event_base, &damage_error_base)) {
        fprintf(stderr, "first_pixel: the X server has no DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportRawRectangles);
    XSync(dpy, False);
    while (XPending(dpy)) { /* the whole screen, reported once when the damage object is made */
        XEvent e;
        XNextEvent(dpy, &e);
    }
    const double t0 = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    double first = -1, last = -1, end = -1;
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != damage_event_base + XDamageNotify) continue;
            const XRectangle *r = &((XDamageNotifyEvent *)&e)->area;
            if ((long)r->width * r->height < min_area) continue;
            if (x < r->x || y < r->y || x >= r->x + r->width || y >= r->y + r->height) continue;
            last = now_ms() - t0;
            if (first < 0) first = last;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            end = now_ms() - t0;
            break;
        }
        const double t = now_ms() - t0;
        if ((last >= 0 && t > last + quiet) || t > 60000) {
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
            break;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 2);
    }
    printf("first %.1f last %.1f end %.1f ms\n", first, last, end);
    return 0;
}
