package org.tumblenest.jnitest;

import java.util.ArrayList;
import java.util.List;

/** Every call that reached one of the stand-in host classes, in order. */
public final class HostRecorder {
  /** What the game asked for: host class, method, its signature and the argument (or null). */
  public record Call(String host, String method, String signature, String argument) {}

  /** A call and the Java thread it arrived on. */
  public record Entry(Call call, Thread thread) {}

  private static final List<Entry> entries = new ArrayList<>();

  private HostRecorder() {}

  public static synchronized void record(Class<?> host, String method, String signature, String argument) {
    entries.add(new Entry(new Call(host.getName(), method, signature, argument), Thread.currentThread()));
  }

  /** The calls since the last take, oldest first. */
  public static synchronized List<Entry> take() {
    List<Entry> taken = new ArrayList<>(entries);
    entries.clear();
    return taken;
  }
}
