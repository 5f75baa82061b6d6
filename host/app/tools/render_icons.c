/* Renders the program's SVG icon into the PNG sizes of the icon theme and writes a
 * source file that carries the window's icons inside the program.
 *   render_icons <icon.svg> <out dir> <out .c file>
 * Writes <out dir>/hicolor/<size>/apps/sorvel-dash.png for 32x32, 128x128, 256x256 and
 * 128x128@2 (256 pixels). */
#include <errno.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <stdio.h>
#include <stdlib.h>

static const struct {
  const char* dir;
  int pixels;
} kSizes[] = {{"32x32", 32}, {"128x128", 128}, {"256x256", 256}, {"128x128@2", 256}};

/* The window's icon list. X servers take at most one request's worth of icon data per
 * window, so GDK leaves a 256-pixel picture out in any case. */
static const int kWindowSizes[] = {32, 128};

static void die(const char* what, GError* error) {
  fprintf(stderr, "render_icons: %s: %s\n", what, error ? error->message : g_strerror(errno));
  exit(1);
}

static GdkPixbuf* render(const char* svg, int pixels) {
  GError* error = NULL;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_size(svg, pixels, pixels, &error);
  /* Without the SVG loader of gdk-pixbuf (librsvg2-common) nothing can be drawn. */
  if (!pixbuf) die(svg, error);
  return pixbuf;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: render_icons <icon.svg> <out dir> <out .c file>\n");
    return 2;
  }
  const char* svg = argv[1];
  for (size_t i = 0; i < G_N_ELEMENTS(kSizes); i++) {
    char* dir = g_build_filename(argv[2], "hicolor", kSizes[i].dir, "apps", NULL);
    if (g_mkdir_with_parents(dir, 0755) != 0) die(dir, NULL);
    char* file = g_build_filename(dir, "sorvel-dash.png", NULL);
    GdkPixbuf* pixbuf = render(svg, kSizes[i].pixels);
    GError* error = NULL;
    if (!gdk_pixbuf_save(pixbuf, file, "png", &error, NULL)) die(file, error);
    g_object_unref(pixbuf);
    g_free(file);
    g_free(dir);
  }

  char* tmp = g_strconcat(argv[3], ".tmp", NULL);
  FILE* out = fopen(tmp, "w");
  if (!out) die(tmp, NULL);
  fprintf(out, "/* Generated from %s by render_icons. */\n#include \"window_icons.h\"\n", svg);
  for (size_t i = 0; i < G_N_ELEMENTS(kWindowSizes); i++) {
    GdkPixbuf* pixbuf = render(svg, kWindowSizes[i]);
    gchar* png = NULL;
    gsize size = 0;
    GError* error = NULL;
    if (!gdk_pixbuf_save_to_buffer(pixbuf, &png, &size, "png", &error, NULL)) die(svg, error);
    fprintf(out, "static const unsigned char kIcon%d[] = {", kWindowSizes[i]);
    for (gsize b = 0; b < size; b++)
      fprintf(out, "%s%u,", b % 24 == 0 ? "\n  " : "", (unsigned char)png[b]);
    fprintf(out, "\n};\n");
    g_free(png);
    g_object_unref(pixbuf);
  }
  fprintf(out, "const struct sorvel_icon sorvel_window_icons[] = {\n");
  for (size_t i = 0; i < G_N_ELEMENTS(kWindowSizes); i++)
    fprintf(out, "  {kIcon%d, sizeof kIcon%d},\n", kWindowSizes[i], kWindowSizes[i]);
  fprintf(out, "};\nconst size_t sorvel_window_icon_count = %zu;\n", G_N_ELEMENTS(kWindowSizes));
  if (fclose(out) != 0) die(tmp, NULL);
  if (g_rename(tmp, argv[3]) != 0) die(argv[3], NULL);
  g_free(tmp);
  return 0;
}
