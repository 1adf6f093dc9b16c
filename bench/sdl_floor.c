/* The floor for start-up times: the least an SDL2 program does to show one
 * frame. With --headless it draws on an offscreen surface with the software
 * renderer, as crease --headless does; otherwise it opens a window with the
 * accelerated renderer. It prints the time it presented, in microseconds
 * since the epoch, the way CREASE_TRACE_STARTUP does. A size (WxH) after the
 * options sets the window's (default 540x960); --frames N presents N frames
 * (the memory floor of a window that keeps drawing). With --texture each
 * frame also copies a full-window picture (a level's background), and with
 * --times it prints, over the frames, how long the drawing before the present
 * and the present itself took (median, 99th percentile, worst, in ms): the
 * least a frame of a full-screen picture costs on this renderer. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <sys/time.h>

static long long NowMicroseconds(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return (long long)tv.tv_sec * 1000000LL + tv.tv_usec;
}

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static void PrintTimes(const char* what, double* ms, int n) {
    if (n <= 0) return;
    qsort(ms, (size_t)n, sizeof *ms, CompareDoubles);
    int p99 = (int)(0.99 * n + 0.999999) - 1;
    if (p99 < 0) p99 = 0;
    printf("%s: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms over %d frames\n", what,
           ms[n / 2], ms[p99], ms[n - 1], n);
}

int main(int argc, char** argv) {
    int headless = 0, w = 540, h = 960, frames = 1, texture = 0, times = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0)
            headless = 1;
        else if (strcmp(argv[i], "--texture") == 0)
            texture = 1;
        else if (strcmp(argv[i], "--times") == 0)
            times = 1;
        else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atoi(argv[++i]);
        else if (sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            fprintf(stderr,
                    "usage: sdl_floor [--headless] [--frames N] [--texture] [--times] [WxH]\n");
            return 2;
        }
    }
    SDL_Window* window = NULL;
    SDL_Surface* surface = NULL;
    SDL_Renderer* renderer = NULL;
    if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
    } else {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
        /* As the game asks; SDL_RENDER_VSYNC=0 in the environment turns vsync off. */
        renderer = window ? SDL_CreateRenderer(window, -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                          : NULL;
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = NULL;
    if (texture) {
        /* A paper-coloured picture with a little pattern, blended as the game's are. */
        Uint32* pixels = malloc((size_t)w * h * 4);
        if (!pixels) return 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[(size_t)y * w + x] = 0xff000000u | (Uint32)((x ^ y) & 0xff) << 8 | 0xc4u;
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!picture) {
            fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(picture, NULL, pixels, w * 4);
        free(pixels);
    }
    double* drawMs = times ? calloc((size_t)frames, sizeof(double)) : NULL;
    double* presentMs = times ? calloc((size_t)frames, sizeof(double)) : NULL;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const double start = NowMs();
        SDL_SetRenderDrawColor(renderer, 219, 212, 196, 255);
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, NULL, NULL);
        SDL_RenderFlush(renderer);
        const double drawn = NowMs();
        SDL_RenderPresent(renderer);
        if (drawMs) {
            drawMs[f] = drawn - start;
            presentMs[f] = NowMs() - drawn;
        }
    }
    if (drawMs) {
        PrintTimes("draw", drawMs, frames);
        PrintTimes("present", presentMs, frames);
        free(drawMs);
        free(presentMs);
    }
    if (picture) SDL_DestroyTexture(picture);
    fprintf(stderr, "sdl_floor: presented at %lld\n", NowMicroseconds());
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
