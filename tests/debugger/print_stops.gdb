# At each stop of the debugger test program: the list, a P, a P* and a null P*.
break DebuggerStop
commands
silent
print list
print points[2]
print delivered
print no_point
continue
end
run
