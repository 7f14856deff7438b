package com.quillon.stork.engine;

import com.quillon.stork.jvmhost.HostCalls;

/** The engine's host activity: on a desktop JVM an address is only noted. */
public class GameActivity {
    public static void openURL(String address) {
        HostCalls.record("openURL", address);
    }
}
