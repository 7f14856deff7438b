package com.quillon.stork.jvmhost;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the game made into the desktop host, in order, as
 * "method(argument)". A test can make the next call of a method throw, as a
 * failing host would.
 */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static String failing;

    private HostCalls() {}

    public static synchronized void record(String method, String argument) {
        calls.add(method + "(" + argument + ")");
        if (method.equals(failing)) {
            failing = null;
            throw new IllegalStateException("the host failed in " + method);
        }
    }

    public static synchronized List<String> all() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }

    public static synchronized void failNext(String method) {
        failing = method;
    }
}
