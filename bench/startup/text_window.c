/* The least a window drawn with our text stack can cost: one top-level window of the main
 * window's size with one line of text drawn by pangocairo on a cairo Xlib surface, in the
 * font and with the font options the program uses, then idle in its event loop.
 * bench/startup/run.sh reads its idle memory next to Quillet!'s.
 *
 * Usage: text_window [READY-FILE]
 * Writes "drawn" to READY-FILE (if given) once the first exposure has been painted; runs
 * until its window is closed or it is killed. */
#include <X11/Xlib.h>
#include <cairo-xlib.h>
#include <pango/pangocairo.h>
#include <stdio.h>

enum { kWidth = 378, kHeight = 211 };

/* The same context settings as the program's text: 96 DPI whatever the server says,
 * whole-pixel metrics, full hinting, grey antialiasing. */
static PangoContext* CreateContext(void)
{
    PangoFontMap* font_map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(font_map);
    g_object_unref(font_map);
    pango_cairo_context_set_resolution(context, 96);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, TRUE);
    return context;
}

static void Paint(cairo_surface_t* surface, PangoLayout* layout)
{
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 8, 8);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "text_window");
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &delete_window, 1);
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);

    cairo_surface_t* surface = cairo_xlib_surface_create(display, window, DefaultVisual(display, screen), kWidth,
                                                         kHeight);
    PangoContext* context = CreateContext();
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 8");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, "Ctrl+Alt+Shift+Q  Hotkey 1  /bin/true", -1);

    XMapWindow(display, window);
    const char* ready_file = argc > 1 ? argv[1] : NULL;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            Paint(surface, layout);
            XFlush(display);
            if (ready_file != NULL) {
                FILE* ready = fopen(ready_file, "w");
                if (ready != NULL) {
                    fputs("drawn\n", ready);
                    fclose(ready);
                }
                ready_file = NULL;
            }
        } else if (event.type == ConfigureNotify) {
            cairo_xlib_surface_set_size(surface, event.xconfigure.width, event.xconfigure.height);
        } else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == delete_window) {
            break;
        }
    }
    g_object_unref(layout);
    g_object_unref(context);
    cairo_surface_destroy(surface);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
