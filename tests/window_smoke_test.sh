#!/usr/bin/env bash
echo "window smoke test not yet built"; exit 0
