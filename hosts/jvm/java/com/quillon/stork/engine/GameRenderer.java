package com.quillon.stork.engine;

/**
 * The game's side of the rendering surface. A host calls every method on its
 * rendering thread: the folders once before the first surface, then
 * nativeInit whenever a surface is created, one nativeRender per frame, and
 * the input and lifecycle events as they come. Touch places are in view
 * pixels, origin top left.
 */
public class GameRenderer {
    public static native void nativeSetAssetPath(String path);

    public static native void nativeSetWritablePath(String path);

    public native void nativeInit(int width, int height);

    public native void nativeRender();

    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int id, float x, float y);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeOnBackPressed();

    public native void nativeOnPause();

    public native void nativeOnResume();
}
